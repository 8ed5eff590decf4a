/*
 * Turns a Hotkey registration into the text a GlobalShortcuts portal takes as a trigger. keyName
 * maps the virtual-key code to a keysym name, first through fixed code ranges and then through a
 * lookup table. fromKey puts the modifier names before that name in a fixed order.
 */
#include "platform/wayland/PortalShortcutTrigger.h"

#include "platform/Hotkey.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vorlinde {
namespace {

constexpr int FIRST_NUMPAD_DIGIT = 96;
constexpr int FIRST_FUNCTION_KEY = 112;
constexpr int LAST_FUNCTION_KEY = 135;

// Virtual-key codes outside the letter, digit and function-key ranges.
constexpr std::array<std::pair<int, const char*>, 38> KEY_NAMES{{
    {3, "Cancel"},        {8, "BackSpace"},     {9, "Tab"},           {12, "Clear"},
    {13, "Return"},       {19, "Pause"},        {27, "Escape"},       {32, "space"},
    {33, "Prior"},        {34, "Next"},         {35, "End"},          {36, "Home"},
    {37, "Left"},         {38, "Up"},           {39, "Right"},        {40, "Down"},
    {44, "Print"},        {45, "Insert"},       {46, "Delete"},       {47, "Help"},
    {106, "KP_Multiply"}, {107, "KP_Add"},      {109, "KP_Subtract"}, {110, "KP_Decimal"},
    {111, "KP_Divide"},   {145, "Scroll_Lock"}, {186, "semicolon"},   {187, "equal"},
    {188, "comma"},       {189, "minus"},       {190, "period"},      {191, "slash"},
    {192, "grave"},       {219, "bracketleft"}, {220, "backslash"},   {221, "bracketright"},
    {222, "apostrophe"},  {226, "less"},
}};

}  // namespace

QString PortalShortcutTrigger::keyName(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z') {
        // The unshifted keysym: "B" would name the key only together with Shift.
        return QString(QChar(keyCode - 'A' + 'a'));
    }
    if (keyCode >= '0' && keyCode <= '9') {
        return QString(QChar(keyCode));
    }
    // Ten numpad digit codes start at 96, so 101 gives "KP_5".
    if (keyCode >= FIRST_NUMPAD_DIGIT && keyCode < FIRST_NUMPAD_DIGIT + 10) {
        return QStringLiteral("KP_%1").arg(keyCode - FIRST_NUMPAD_DIGIT);
    }
    // Covers F1 to F24: 112 gives "F1" and 123 gives "F12".
    if (keyCode >= FIRST_FUNCTION_KEY && keyCode <= LAST_FUNCTION_KEY) {
        return QStringLiteral("F%1").arg(keyCode - FIRST_FUNCTION_KEY + 1);
    }
    // Any other code is searched for in the table; a code outside the ranges and missing from the
    // table gives an empty string.
    const auto known =
        std::find_if(KEY_NAMES.begin(), KEY_NAMES.end(),
                     [keyCode](const auto& entry) { return entry.first == keyCode; });
    return known == KEY_NAMES.end() ? QString() : QString::fromLatin1(known->second);
}

QString PortalShortcutTrigger::fromKey(int modifiers, int keyCode) {
    const QString key = keyName(keyCode);
    // Without a key name no trigger is built, so modifiers alone never yield a string such as
    // "CTRL+".
    if (key.isEmpty()) {
        return {};
    }
    QString trigger;
    // The modifiers always come out as CTRL, ALT, SHIFT, LOGO, whatever order the flags were set
    // in: MOD_SHIFT with MOD_CONTROL and 'B' gives "CTRL+SHIFT+b".
    if ((modifiers & Hotkey::MOD_CONTROL) != 0) {
        trigger += QStringLiteral("CTRL+");
    }
    if ((modifiers & Hotkey::MOD_ALT) != 0) {
        trigger += QStringLiteral("ALT+");
    }
    if ((modifiers & Hotkey::MOD_SHIFT) != 0) {
        trigger += QStringLiteral("SHIFT+");
    }
    // The shortcut portal's name for Super; left out, Super+B would be asked for as B alone.
    if ((modifiers & Hotkey::MOD_SUPER) != 0) {
        trigger += QStringLiteral("LOGO+");
    }
    return trigger + key;
}

}  // namespace vorlinde
