// The app's modal dialogs. Every dialog is a Page of kind Dialog pushed on the
// navigator of the calling page; await the call with co_await.
//
//   co_await Dialogs::messageDialog(QString::fromStdString(r.firstValidation()), DialogIcon::Warning, this);
//   if (co_await Dialogs::YesNoDialog(AppLocalizations::of("emin_misiniz"), this)) ...
//   QString name = co_await Dialogs::inputDialog("Masa adı", "", this);   // "cancel" when given up
//
// A QString given to messageDialog or YesNoDialog is shown exactly as it is
// (a validation value of the back office holding "<red>" shows "<red>"). To
// format, pass a RichText::Tagged: its markup parts may carry the code's own
// inline tags <bold>, <red> and <h1>, and the values from outside go in as
// plain parts (see RichText.h):
//
//   co_await Dialogs::messageDialog(RichText::Tagged::markup("<bold>Masa</bold> ") +
//                                       RichText::Tagged::plain(name), DialogIcon::Info, this);
#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "Models/Message.h"
#include "Models/PopupDataTable.h"
#include "Session/Session.h"
#include "ui/RichText.h"

class QPushButton;
class QWidget;

enum class DialogIcon { Error, Info, Warning, Notification, Success };  // Success: a check mark

namespace Dialogs {

// The dialogs' own buttons, for sheets and pop-ups laid out elsewhere: green
// for going on ("tamam", "evet"), red for turning back ("iptal", "hayir"), at
// the dialog text size.
enum class ButtonKind { Confirm, Cancel };
QPushButton* button(const QString& text, ButtonKind kind, const QString& name);

// The literal answer of inputDialog when the user gives up.
inline const QString kCancel = QStringLiteral("cancel");

// A notice with one "tamam" button; completes when it is closed. A QString
// is plain text; a Tagged text formats its markup parts.
QCoro::Task<> messageDialog(RichText::Tagged text, DialogIcon icon, QWidget* context);
QCoro::Task<> messageDialog(QString text, DialogIcon icon, QWidget* context);

// Says that the user's role does not grant the menu that was tapped (a
// notice, not awaited): a tile the user may not use never swallows a tap.
void showNoRight(QWidget* context);

// A question with "hayir" (false) and "evet" (true); only a button closes it.
QCoro::Task<bool> YesNoDialog(RichText::Tagged question, QWidget* context);
QCoro::Task<bool> YesNoDialog(QString question, QWidget* context);

// A one-line text input with the on-screen keyboard: the typed text for
// "tamam" (maybe empty), "cancel" for "iptal" or a tap outside.
QCoro::Task<QString> inputDialog(QString title, QString initialText, QWidget* context);
// The same dialog for texts where any word is a valid answer (a note may be
// "cancel"): the typed text for "tamam", nothing for "iptal" or a tap outside.
// `placeholder`: the grey hint the empty field shows (not part of the text).
QCoro::Task<std::optional<QString>> inputDialogText(QString title, QString initialText, QWidget* context,
                                                    QString placeholder = {});

// A sink for messages that background work reports about a page (the back
// office's answer to a label print): each text opens a message dialog with
// the information icon on the navigator of the widget given with it, or of
// `page` once that widget is gone; the dialog belongs to the navigator, not
// to the page, so it stays when the page closes. `where` names the work in
// the log.
std::function<void(QObject* context, const std::string& text)> messageSink(QWidget* page, const char* where);

// Plays "sound/<soundId>.mp3" and, when the message asks for a pop-up and has a
// body, opens a message dialog without waiting for it.
QCoro::Task<> message(int soundId, Message msg, QWidget* context);

// A table of the record's rows (a JSON list of objects); throws
// std::invalid_argument before any dialog opens when `data` is not such a list.
QCoro::Task<> messageDialogTable(PopupDataTable table, QWidget* context);

}  // namespace Dialogs
