// Renders the application's SVG icon into the PNG sizes of an icon theme at build time, so that no generated
// picture is kept in the repository. The icon has no text, so painting it needs no application object.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

/// Usage: render_icon SVG NAME FOLDER SIZE...
/// Writes FOLDER/<size>x<size>/apps/NAME.png for each size; exits with 1 when the SVG, a size or a PNG fails.
int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fputs("usage: render_icon SVG NAME FOLDER SIZE...\n", stderr);
        return 1;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: %s is no SVG\n", argv[1]);
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        const int side = std::atoi(argv[i]);
        if (side <= 0) {
            std::fprintf(stderr, "render_icon: %s is no size\n", argv[i]);
            return 1;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();

        const QString path = QString("%1/%2x%2/apps/%3.png")
                                 .arg(QString::fromLocal8Bit(argv[3]), QString::number(side), argv[2]);
        if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path)) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
