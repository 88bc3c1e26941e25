/*
 * Defines the shared pointer to the listening screen, null until one registers.
 */
#include "board/BoardListener.h"

BoardListener* BoardListener::current = nullptr;
