#pragma once

namespace vorlinde {

class XvfbSession;

// The X server of this test program, started before the application object.
XvfbSession& readE2eSession();

}  // namespace vorlinde
