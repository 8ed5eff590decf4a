#pragma once

#include <QString>
#include <QStringList>

#include "platform/TextDelivery.h"

namespace vorlinde {

// A desktop that types texts for the program (as on Wayland), for tests: it records every
// text and answers with the delivery it is set to.
class FakeTextDelivery : public TextDelivery {
  public:
    Outcome type(const QString& text) override;

    QStringList texts;
    Delivery answer = Delivery::Typed;
    QString reason = QStringLiteral("no way of typing is known here");
};

}  // namespace vorlinde
