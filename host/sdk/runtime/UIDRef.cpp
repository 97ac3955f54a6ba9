/*
 * Defines the shared null UIDRef, one default-constructed object for the whole program.
 */
#include "UIDRef.h"

const UIDRef UIDRef::gNull;
