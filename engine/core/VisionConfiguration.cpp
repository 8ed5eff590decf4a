/*
 * Returns one function-local static configuration, built on the first call and shared by every
 * caller.
 */
#include "core/VisionConfiguration.h"

namespace vorlinde {

VisionConfiguration& configuration() {
    static VisionConfiguration instance;
    return instance;
}

}  // namespace vorlinde
