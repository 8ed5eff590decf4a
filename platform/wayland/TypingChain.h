#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/TextDelivery.h"
#include "platform/wayland/TextTyper.h"

namespace vorlinde {

// Delivers a text by the first way of typing that works here, and otherwise through the
// clipboard with a message for the user. A way that broke off after part of the text is
// not followed by the next one, which would type that part twice: the whole text goes to
// the clipboard instead.
class TypingChain : public TextDelivery {
  public:
    TypingChain(std::vector<std::unique_ptr<TextTyper>> typers,
                std::unique_ptr<TextTyper> clipboard);

    Outcome type(const QString& text) override;

  private:
    std::vector<std::unique_ptr<TextTyper>> typers_;
    std::unique_ptr<TextTyper> clipboard_;
};

}  // namespace vorlinde
