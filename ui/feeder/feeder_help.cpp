/*
 * Finds one of the program's Markdown documents on disk and shows it in a window of its own. The
 * folder list goes through HelpFile, and the path that results, empty when nothing was found, goes
 * to ShowFile, which loads the page or puts the failure on it in words. Heading anchors exist only
 * in the loaded document, so each load is followed by MarkHeadings before anything scrolls to a
 * heading. Clicks on links arrive in Follow, which scrolls, loads another document or hands the
 * link to the desktop.
 */
#include "feeder_help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vantrel::feeder_window {

HelpDocument FeederCheckHelp()
{
    return {FeederHelpWindow::tr("Feeder Check Help"), QStringLiteral("feeder-check.md"),
            FeederHelpWindow::tr("The feeder check's help")};
}

HelpDocument NetworkCheckHelp()
{
    return {FeederHelpWindow::tr("Network Check Help"), QStringLiteral("network-check.md"),
            FeederHelpWindow::tr("The network check's help")};
}

QStringList FeederHelpFolders()
{
    QStringList folders;
    // The program's folder is known only through an application object; without one, just the
    // configured folder is listed.
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder + QStringLiteral("/doc");
        folders << QDir::cleanPath(programFolder + u'/' + QStringLiteral(VANTREL_DOC_DIR_FROM_BIN));
    }
    folders << QStringLiteral(VANTREL_DOC_DIR);
    // Keeps the first of equal folders, so the search order stands. It compares text, which is why
    // the path above is cleaned of its ".." parts first.
    folders.removeDuplicates();
    return folders;
}

QString FeederHelpFile(const QStringList &folders)
{
    return HelpFile(folders, FeederCheckHelp().fileName);
}

QString HelpFile(const QStringList &folders, const QString &fileName)
{
    for (const QString &folder : folders) {
        // An empty folder would turn into a path at the root, "/feeder-check.md", and a relative
        // one would depend on the current directory.
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            continue;
        const QString path = QDir::cleanPath(folder + u'/' + fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString HeadingAnchor(const QString &heading)
{
    QString anchor;
    // Each space becomes its own hyphen and other punctuation vanishes, so "A, b" gives "a-b" but
    // "A - b" gives "a---b".
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

FeederHelpWindow::FeederHelpWindow(QWidget *parent, HelpDocument document)
    : QWidget(parent, Qt::Window), m_document(std::move(document)), m_page(new QTextBrowser)
{
    setWindowTitle(m_document.title);
    // The browser would otherwise load a clicked link itself; with this off it only reports the
    // click, and Follow decides.
    m_page->setOpenLinks(false);
    // "Feeder Check Help" -> "Feeder check help", as it always read.
    m_page->setAccessibleName(m_document.title.left(1) + m_document.title.mid(1).toLower());
    connect(m_page, &QTextBrowser::anchorClicked, this, &FeederHelpWindow::Follow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(QLatin1Char('0')) * 110, metrics.lineSpacing() * 45);
}

bool FeederHelpWindow::ShowFile(const QString &file)
{
    // Opened only to learn whether it can be read, and why not; the browser reads the file again
    // for itself below.
    QFile text(file);
    if (file.isEmpty() || !text.open(QIODevice::ReadOnly)) {
        m_page->setPlainText(
            file.isEmpty() ? tr("%1, %2, could not be found. It is installed with the program, in "
                                "/usr/share/doc/vantrel/, and lies in the source's docs/ folder.")
                                 .arg(m_document.what, m_document.fileName)
                           : tr("%1, %2, could not be read: %3.")
                                 .arg(m_document.what, QDir::toNativeSeparators(file), text.errorString()));
        return false;
    }
    // Its pictures and the documents it links lie beside it.
    m_page->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()),
                      QTextDocument::MarkdownResource);
    MarkHeadings();
    return true;
}

void FeederHelpWindow::MarkHeadings()
{
    QTextDocument *document = m_page->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        QTextCursor cursor(block);
        // The selection covers the heading's text, and merging adds the anchor while the heading
        // keeps its font and size.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({HeadingAnchor(block.text())});
        cursor.mergeCharFormat(anchor);
    }
    document->setModified(false);
}

void FeederHelpWindow::Follow(const QUrl &link)
{
    // A bare "#the-verdict" stays on this page, so it scrolls without a reload.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        m_page->scrollToAnchor(link.fragment());
        return;
    }
    // Relative links count from the page shown: "network-check.md" on
    // /usr/share/doc/vantrel/feeder-check.md becomes /usr/share/doc/vantrel/network-check.md.
    const QUrl target = m_page->source().resolved(link);
    if (target.isLocalFile() && target.path().endsWith(QLatin1String(".md")) &&
        QFileInfo(target.toLocalFile()).isFile()) {
        m_page->setSource(target, QTextDocument::MarkdownResource);
        MarkHeadings();
        // setSource looks for the fragment before the headings have their anchors, so the scroll
        // is made again here.
        if (target.hasFragment())
            m_page->scrollToAnchor(target.fragment());
        return;
    }
    QDesktopServices::openUrl(target);
}

}  // namespace vantrel::feeder_window
