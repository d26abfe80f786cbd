/*
 * Gives the abstract transfer a constructor that only passes the parent to QObject, and a default
 * destructor.
 */
#include "core/net/HttpTransfer.h"

HttpTransfer::HttpTransfer(QObject* parent)
    : QObject(parent)
{
}

HttpTransfer::~HttpTransfer() = default;
