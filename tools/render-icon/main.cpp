// render-icon SVG FOLDER SIZE...: draws the SVG picture as SIZE x SIZE PNG
// files FOLDER/<SIZE>x<SIZE>/<name>.png, for icon themes that want pictures
// of fixed sizes beside the scalable one.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // Painting an image needs no window system, so no platform plugin is
    // loaded (the offscreen one complains about a missing XDG_RUNTIME_DIR
    // in build shells that have none).
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render-icon SVG FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "render-icon: %s is not a picture it can draw\n", qPrintable(args[1]));
        return 1;
    }
    const QString name = QFileInfo(args[1]).completeBaseName() + ".png";
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool number = false;
        const int size = args[i].toInt(&number);
        if (!number || size <= 0) {
            std::fprintf(stderr, "render-icon: %s is not a size\n", qPrintable(args[i]));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2").arg(args[2]).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + "/" + name)) {
            std::fprintf(stderr, "render-icon: %s/%s could not be written\n", qPrintable(folder),
                         qPrintable(name));
            return 1;
        }
    }
    return 0;
}
