#pragma once

#include <QCoreApplication>
#include <functional>
#include <memory>

#include "XSession.h"

namespace vorlinde {

// The main function of a test program whose tests need the application object on a private
// X session: the session starts first, then the application object on it, then the tests.
// Listing the tests needs neither.
class XSessionTestRun {
  public:
    using ApplicationFactory =
        std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;

    static int run(int argc, char** argv, const XSession::Options& options,
                   const ApplicationFactory& makeApplication);

    // The session of the running program.
    static XSession& session();
};

}  // namespace vorlinde
