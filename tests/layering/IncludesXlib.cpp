// Must not compile with the application's include path: see tests/layering/CMakeLists.txt.
#include <X11/Xlib.h>
