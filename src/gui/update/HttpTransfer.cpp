/*
 * Out-of-line constructor and destructor for the abstract HTTP transfer base.
 */
#include "gui/update/HttpTransfer.h"

HttpTransfer::HttpTransfer(QObject* parent)
    : QObject(parent)
{
}

HttpTransfer::~HttpTransfer() = default;
