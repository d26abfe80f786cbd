#include "core/mail/OutlookBody.h"

OutlookInsertion outlookInsertionFor(int editorType)
{
    return editorType == kOutlookWordEditor ? OutlookInsertion::BeforeFirstCharacter
                                            : OutlookInsertion::AfterBodyTags;
}

QString insertAfterBodyTags(const QString& html, const QString& text)
{
    const QString tag = QStringLiteral("<body>");
    // One pass over the original: a "<body>" inside the inserted text is not matched again.
    return QString(html).replace(tag, tag + text, Qt::CaseInsensitive);
}
