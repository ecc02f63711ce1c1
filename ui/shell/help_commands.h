#pragma once

class QWidget;

namespace vantrel {

class Application;
class TVantrelaboutForm;

// What the Help menu's four commands send. Each ignores the answer.
//   HelpContents  -> HelpCommand(Contents, 0)
//   HelpSearch    -> HelpCommand(PartialKey, "")   (keyword search, nothing typed)
//   HelpHowToUse  -> HelpCommand(HelpOnHelp, 0)
//   HelpAbout     -> RunAboutCommand(about box)
void SendHelpContents(Application &application);
void SendHelpSearch(Application &application);
void SendHelpHowToUse(Application &application);

// F1 while a menu of the main form is open asks for context number 0
// (HelpCommand(Context, 0)); F1 anywhere else does nothing. Installs itself
// on the application and lives as long as the main form.
void InstallMenuHelpKey(Application &application, QWidget *mainForm);

}  // namespace vantrel
