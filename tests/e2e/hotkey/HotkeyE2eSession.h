#pragma once

namespace vorlinde {

class XSession;

// The X server of this test program, started before the application object.
XSession& hotkeyE2eSession();

}  // namespace vorlinde
