/*
 * Holds the UPC-E parity patterns indexed by check digit as function-local statics built on first
 * use; each system 1 entry is its system 0 entry with every letter swapped.
 */
#include "symbologies/UPCETables.h"

namespace vorlinde {

const VectorString& upceParity0() {
    static const VectorString parity = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                        "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};
    return parity;
}

const VectorString& upceParity1() {
    static const VectorString parity = {"OOOEEE", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                                        "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};
    return parity;
}

}  // namespace vorlinde
