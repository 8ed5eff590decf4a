// Must not compile with the application's include path: see tests/layering/CMakeLists.txt.
#include "platform/x11/X11Platform.h"
