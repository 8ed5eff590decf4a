#pragma once

#include <sys/types.h>
#include <QSize>
#include <QString>

namespace vorlinde {

// A private X server (Xvfb, depth 24) for one test program. The server chooses a free
// display number and reports it through -displayfd, so several tests run side by side. The
// server ends with this object.
class XvfbDisplay {
  public:
    explicit XvfbDisplay(QSize screen);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool isRunning() const { return pid_ > 0 && !name_.isEmpty(); }
    // ":N", or empty when the server did not start.
    QString name() const { return name_; }
    QSize screen() const { return screen_; }

  private:
    QSize screen_;
    pid_t pid_ = -1;
    QString name_;
};

}  // namespace vorlinde
