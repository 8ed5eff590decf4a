#pragma once

#include <QPoint>
#include <QString>
#include <string>
#include <vector>

struct _XDisplay;

namespace vorlinde {

// The user's hands in the user-flow tests: mouse and keyboard events made by the X server
// through XTest, on a connection of their own, so that they reach the programs exactly as
// a real mouse and keyboard would. Every call waits until the server has taken the events.
class XTestInput {
  public:
    explicit XTestInput(const std::string& displayName);
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    bool ready() const { return display_ != nullptr; }
    _XDisplay* display() const { return display_; }

    void moveTo(QPoint screenPoint);
    // Presses and releases the left button at the point.
    void click(QPoint screenPoint);
    // Holds the left button from one point to the other, moving in steps as a hand does.
    void drag(QPoint from, QPoint to);

    // Presses the keys named by their X keysyms in order and releases them in reverse
    // order ("Control_L", "w" is Ctrl+W).
    void pressCombination(const std::vector<std::string>& keysymNames);
    // Types text made of characters that the current layout has without AltGr (letters,
    // digits, ".", "/"), with Shift where the character needs it.
    void typeText(const QString& text);

  private:
    struct Key {
        unsigned int keycode = 0;
        bool shifted = false;
    };
    // Where the current layout has the keysym, read fresh from the server because a layout
    // switch moves keys.
    Key keyFor(unsigned long keysym) const;
    void key(unsigned int keycode, bool down);
    void pause() const;

    _XDisplay* display_ = nullptr;
};

}  // namespace vorlinde
