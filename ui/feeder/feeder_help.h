#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;
class QUrl;

namespace vantrel::feeder_window {

// One of the program's documents that a window's Help shows:
//   FeederCheckHelp()  -> "Feeder Check Help", docs/feeder-check.md
//   NetworkCheckHelp() -> "Network Check Help", docs/network-check.md
struct HelpDocument {
    QString title;     // the help window's title
    QString fileName;  // in the documentation folder
    QString what;      // its name in a sentence: "The feeder check's help"
};
HelpDocument FeederCheckHelp();
HelpDocument NetworkCheckHelp();

// The program's documentation (docs/feeder-check.md and the rest) where a program
// finds it: beside itself in doc/ (a build), in the documentation folder
// of the installation it is part of (/usr/bin/vantrel ->
// /usr/share/doc/vantrel), then in the folder the build was configured to
// install it to. Never the current directory.
QStringList FeederHelpFolders();
// The file in the first of `folders` that holds the document, or empty.
QString HelpFile(const QStringList &folders, const QString &fileName);
QString FeederHelpFile(const QStringList &folders);

// A heading's anchor as GitHub makes it, which the document's own links use:
//   "The verdict" -> "the-verdict"
//   "Loads that follow their voltage: the power flow" -> "loads-that-follow-their-voltage-the-power-flow"
//   "Worked example: two-section-wye, settings that hold" ->
//   "worked-example-two-section-wye-settings-that-hold"
QString HeadingAnchor(const QString &heading);

// The documentation in a window of its own, as Qt renders Markdown, its
// pictures beside it: a link within it goes to its heading, a link to
// another of the documents opens it here, any other link opens in the
// desktop's own program. A file that cannot be found or read is said on
// the page instead.
class FeederHelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit FeederHelpWindow(QWidget *parent = nullptr, HelpDocument document = FeederCheckHelp());

    // Shows `file` (empty: not found); returns whether it could be read.
    bool ShowFile(const QString &file);
    QTextBrowser *Page() const { return m_page; }

private:
    void Follow(const QUrl &link);
    void MarkHeadings();

    HelpDocument m_document;
    QTextBrowser *m_page;
};

}  // namespace vantrel::feeder_window
