#pragma once

#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QTemporaryDir>

namespace support {

/// A PDF file as Poppler's tools see it. Whatever they cannot read throws, which fails the test.
class PdfReader {
public:
    /// Without content, the file is for something else to write: a printer.
    explicit PdfReader(const QByteArray& content = {});

    QString path() const { return m_folder.filePath("document.pdf"); }

    /// The text of each page, line by line, with single blanks.
    QStringList pages() const;
    /// The first page's size in points, such as "595 x 842".
    QString pageSize() const;
    /// The left edge, in points, of the first word that reads so.
    double leftOf(const QString& word) const;
    /// The page, counted from 1, at one pixel to a point.
    QImage picture(int page = 1) const;
    int imageCount() const;

private:
    QTemporaryDir m_folder;
};

} // namespace support
