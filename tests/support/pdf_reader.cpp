/*
 * Answers questions about a PDF in a temporary folder by running command-line tools on it and
 * picking the answer out of their output. The tool runs anew for each question, so the answer
 * follows the file as it is at that moment, whoever wrote it.
 */
#include "support/pdf_reader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace support {

namespace {

QByteArray run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // The wait fails both when the tool cannot start and when it takes over 30 seconds.
    if (!process.waitForFinished() || process.exitCode() != 0)
        throw std::runtime_error(tool.toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

QString captured(const QString& pattern, const QString& text)
{
    const auto match = QRegularExpression(pattern).match(text);
    if (!match.hasMatch())
        throw std::runtime_error("Not in the PDF: " + pattern.toStdString());
    return match.captured(1);
}

} // namespace

PdfReader::PdfReader(const QByteArray& content)
{
    QFile file(path());
    if (!content.isEmpty() && file.open(QIODevice::WriteOnly))
        file.write(content);
}

QStringList PdfReader::pages() const
{
    QStringList pages = QString::fromUtf8(run("pdftotext", {"-layout", path(), "-"})).split('\f');
    // pdftotext ends a page with a form feed, so two pages split into three pieces, the last one
    // empty.
    pages.removeLast();
    for (QString& page : pages) {
        QStringList lines = page.split('\n');
        for (QString& line : lines)
            line = line.simplified();
        // Lines of mere blanks are empty by now, and a null string equals an empty one.
        lines.removeAll(QString());
        page = lines.join('\n');
    }
    return pages;
}

QString PdfReader::pageSize() const
{
    return captured("Page size: +(.+?) pts", run("pdfinfo", {path()}));
}

double PdfReader::leftOf(const QString& word) const
{
    // The match cannot leave the word's own tag: xMin="72.5" in the tag right before the word
    // gives 72.5.
    return captured("xMin=\"([^\"]+)\"[^>]*>" + QRegularExpression::escape(word) + "<",
                    run("pdftotext", {"-bbox", path(), "-"}))
        .toDouble();
}

QImage PdfReader::picture(int page) const
{
    const QString number = QString::number(page);
    return QImage::fromData(run("pdftoppm", {"-r", "72", "-f", number, "-l", number, path()}));
}

int PdfReader::imageCount() const
{
    return int(run("pdfimages", {"-list", path()}).count(" image "));
}

} // namespace support
