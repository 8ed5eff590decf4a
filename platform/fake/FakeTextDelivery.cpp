/*
 * Records every text, delivered or not; other answers carry the set reason in both message and
 * reason.
 */
#include "platform/fake/FakeTextDelivery.h"

namespace vorlinde {

TextDelivery::Outcome FakeTextDelivery::type(const QString& text) {
    texts.append(text);
    if (answer == Delivery::Typed) {
        return {Delivery::Typed, {}, {}};
    }
    return {answer, QStringLiteral("Not typed (%1).").arg(reason), reason};
}

}  // namespace vorlinde
