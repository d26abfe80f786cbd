/*
 * Starts the check on its thread in the constructor, and joins that thread in result() or in the
 * destructor, whichever comes first.
 */
#include "core/translate/BackgroundEncodingCheck.h"

BackgroundEncodingCheck::BackgroundEncodingCheck(const QString& path, LineEncoding encoding)
    : m_thread([this, path, encoding] {
          m_result = checkSourceEncoding(path, encoding);
          m_finished.store(true, std::memory_order_release);
      })
{
}

BackgroundEncodingCheck::~BackgroundEncodingCheck()
{
    if (m_thread.joinable())
        m_thread.join();
}

const EncodingCheck& BackgroundEncodingCheck::result()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_result;
}
