// Compiles with the application's include path: the interfaces are what app/ may use.
#include "platform/Hotkey.h"
