#pragma once

// QScintilla's headers use Qt's keyword macros (signals, slots), which this
// program switches off; they are defined only while those headers are read.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots
