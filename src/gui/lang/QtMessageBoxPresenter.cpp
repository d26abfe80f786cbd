/*
 * Shows a request as a modal QMessageBox. The request's kind picks the icon, its kind, Cancel flag
 * and help context pick the buttons, and the pressed standard button is turned back into the codes
 * from MessageBoxes.h.
 */
#include "gui/lang/QtMessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        break;
    }
    return QMessageBox::Question;
}

QMessageBox::StandardButtons buttonsOf(const MessageBoxRequest& request)
{
    // Information and error boxes have Ok alone; a confirmation replaces Ok with Yes and No.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (request.kind == MessageKind::Confirmation) {
        buttons = QMessageBox::Yes | QMessageBox::No;
        if (request.withCancel)
            buttons |= QMessageBox::Cancel;
    }
    // Any non-zero help context adds Help, whatever the kind.
    if (request.helpContext != 0)
        buttons |= QMessageBox::Help;
    return buttons;
}

int resultCode(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Yes:
        return kIdYes;
    case QMessageBox::No:
        return kIdNo;
    case QMessageBox::Cancel:
        return kIdCancel;
    // Ok, Help and any other result all give kIdOk.
    default:
        return kIdOk;
    }
}

} // namespace

int QtMessageBoxPresenter::present(const MessageBoxRequest& request)
{
    // May be null when no window is active, and the box then has no owner.
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(iconOf(request.kind), request.caption, request.text, buttonsOf(request), owner);
    // Where the desktop gives buttons icons they come from its theme, beside our own icon set: none at all.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    // Escape answers Cancel only when Cancel is offered.
    if (request.withCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    if (request.defaultNo)
        box.setDefaultButton(QMessageBox::No);
    return resultCode(box.exec());
}
