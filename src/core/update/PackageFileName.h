#pragma once

#include <QString>

// The name under which a downloaded package is stored in the folder Update/:
// the last component of the address's path, percent-decoded. Only a plain
// file name is taken, so that no address can write outside that folder: an
// empty name, "." or "..", path separators, a drive colon and control
// characters give an empty result.
QString packageFileName(const QString& address);
