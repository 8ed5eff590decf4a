#include "GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace vorlinde {

void GuiThread::run(const std::function<void()>& function) {
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread()) {
        function();
        return;
    }
    // Posted events are delivered inside modal dialogs' event loops too.
    QMetaObject::invokeMethod(application, function, Qt::BlockingQueuedConnection);
}

}  // namespace vorlinde
