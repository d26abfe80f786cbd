/*
 * Drives Outlook through its COM automation server. SendOutlookMail attaches to a running Outlook
 * or starts one, creates a mail item, and fills in the subject, recipients and attachments. It
 * then switches the item to HTML and, when text is given, places that text at the top before
 * showing or sending the mail. insertText tries Word's editor first and falls back to rewriting
 * the HTML body.
 */
#include "gui/mail/WindowsMail.h"

#include "core/mail/OutlookBody.h"

#include <QAxObject>
#include <QDir>

#include <windows.h>

namespace {

constexpr int kMailItem = 0;  // olMailItem
constexpr int kHtmlFormat = 2; // olFormatHTML

// Into the Word document before its first character when Word edits the
// mail; otherwise, and whenever that fails, after the HTML body's tags.
void insertText(QAxObject& item, const QString& text)
{
    // Without an inspector, or when outlookInsertionFor does not choose BeforeFirstCharacter, the
    // HTML fallback runs directly.
    QAxObject* inspector = item.querySubObject("GetInspector");
    if (inspector
        && outlookInsertionFor(inspector->property("EditorType").toInt()) == OutlookInsertion::BeforeFirstCharacter) {
        QAxObject* document = inspector->querySubObject("WordEditor");
        QAxObject* characters = document ? document->querySubObject("Characters") : nullptr;
        // Word's Characters collection counts from 1, so Item(1) is the document's first
        // character.
        QAxObject* first = characters ? characters->querySubObject("Item(int)", 1) : nullptr;
        // A null object anywhere in the chain, or an invalid InsertBefore result, leads to the
        // HTML fallback.
        if (first && first->dynamicCall("InsertBefore(QString)", text).isValid())
            return;
    }
    item.setProperty("HTMLBody", insertAfterBodyTags(item.property("HTMLBody").toString(), text));
}

} // namespace

bool outlookInstalled()
{
    CLSID clsid;
    // Only the ProgID's registration is looked up; Outlook is not started.
    return SUCCEEDED(CLSIDFromProgID(L"Outlook.Application", &clsid));
}

bool SendOutlookMail(const MailRequest& mail, const QString& text)
{
    // A running Outlook is used; otherwise one is started (and keeps running).
    QAxObject outlook;
    if (!outlook.setControl(QStringLiteral("Outlook.Application")))
        return false;
    QAxObject* item = outlook.querySubObject("CreateItem(int)", kMailItem);
    if (!item || item->isNull())
        return false;
    item->setProperty("Subject", mail.subject);
    if (QAxObject* recipients = item->querySubObject("Recipients")) {
        for (const QString& entry : mail.recipients)
            recipients->dynamicCall("Add(QString)", entry);
    }
    if (QAxObject* attachments = item->querySubObject("Attachments")) {
        for (const QString& path : mail.attachments)
            attachments->dynamicCall("Add(QVariant)", QDir::toNativeSeparators(path));
    }
    // HTML is set before the text goes in, because the fallback inserts into HTMLBody.
    item->setProperty("BodyFormat", kHtmlFormat);
    if (!text.isEmpty())
        insertText(*item, text);
    // Once the item exists, the route counts as handed over; the outcome of Display or Send does
    // not change the result.
    item->dynamicCall(mail.show ? "Display()" : "Send()");
    return true;
}
