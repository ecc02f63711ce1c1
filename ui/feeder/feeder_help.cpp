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

namespace {

const QString HelpName = QStringLiteral("feeder-check.md");

}  // namespace

QStringList FeederHelpFolders()
{
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders << programFolder + QStringLiteral("/doc");
        folders << QDir::cleanPath(programFolder + u'/' + QStringLiteral(VANTREL_DOC_DIR_FROM_BIN));
    }
    folders << QStringLiteral(VANTREL_DOC_DIR);
    folders.removeDuplicates();
    return folders;
}

QString FeederHelpFile(const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            continue;
        const QString path = QDir::cleanPath(folder + u'/' + HelpName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString HeadingAnchor(const QString &heading)
{
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

FeederHelpWindow::FeederHelpWindow(QWidget *parent) : QWidget(parent, Qt::Window), m_page(new QTextBrowser)
{
    setWindowTitle(tr("Feeder Check Help"));
    m_page->setOpenLinks(false);
    m_page->setAccessibleName(tr("Feeder check help"));
    connect(m_page, &QTextBrowser::anchorClicked, this, &FeederHelpWindow::Follow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(QLatin1Char('0')) * 110, metrics.lineSpacing() * 45);
}

bool FeederHelpWindow::ShowFile(const QString &file)
{
    QFile text(file);
    if (file.isEmpty() || !text.open(QIODevice::ReadOnly)) {
        m_page->setPlainText(
            file.isEmpty()
                ? tr("The feeder check's help, %1, could not be found. It is installed with the program, in "
                     "/usr/share/doc/vantrel/, and lies in the source's docs/ folder.")
                      .arg(HelpName)
                : tr("The feeder check's help, %1, could not be read: %2.")
                      .arg(QDir::toNativeSeparators(file), text.errorString()));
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
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        m_page->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = m_page->source().resolved(link);
    if (target.isLocalFile() && target.path().endsWith(QLatin1String(".md")) &&
        QFileInfo(target.toLocalFile()).isFile()) {
        m_page->setSource(target, QTextDocument::MarkdownResource);
        MarkHeadings();
        if (target.hasFragment())
            m_page->scrollToAnchor(target.fragment());
        return;
    }
    QDesktopServices::openUrl(target);
}

}  // namespace vantrel::feeder_window
