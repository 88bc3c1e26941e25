/*
 * Holds a single host pointer: registering a second host replaces the first.
 */
#include "ui/PopupHost.h"

PopupHost* PopupHost::current = nullptr;

void PopupHost::Register(PopupHost& host) {
    current = &host;
}

void PopupHost::Unregister(PopupHost& host) {
    if (current == &host) current = nullptr;
}
