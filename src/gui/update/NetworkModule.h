#pragma once

class HttpTransfer;
class QObject;
class QString;

// The transfer the update checker uses: Qt Network's, from the network module
// in `programFolder`, loaded at the first call so that Qt Network and what it
// needs are not loaded at every start. Where the module cannot be loaded, the
// transfer fails every fetch and says why.
HttpTransfer* createNetworkTransfer(const QString& programFolder, QObject* parent = nullptr);
