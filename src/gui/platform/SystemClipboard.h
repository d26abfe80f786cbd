#pragma once

#include "core/text/TextClipboard.h"

// The program's clipboard: the system clipboard unless a test has put another in its place.
TextClipboard& appClipboard();
void setAppClipboard(TextClipboard* clipboard); // nullptr restores the system clipboard
