// Renders the application icon's SVG at one pixel size, so the PNGs that desktops and the
// running program use are drawn from the one hand-written design.
//
//   render-icon SVG SIZE OUT.png          writes the PNG
//   render-icon --check SVG SIZE PNG      exit 1 if PNG is not what SVG renders to now
//
// The PNGs are committed, so the build needs no SVG renderer; --check runs as a test and
// catches an SVG edited without making the PNGs again.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QImage Render(const char* svgPath, int size) {
    QSvgRenderer renderer{QString::fromLocal8Bit(svgPath)};
    if (!renderer.isValid()) return {};
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image;
}

// A renderer update may move an anti-aliased edge by a shade; anything more is a change of
// the drawing.
constexpr int kTolerance = 8;

bool SameDrawing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            const int difference =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (difference > kTolerance) return false;
        }
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: render-icon SVG SIZE OUT.png | render-icon --check SVG SIZE PNG\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 5 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 4 && !check) return Usage();
    const char* svg = argv[check ? 2 : 1];
    const int size = std::atoi(argv[check ? 3 : 2]);
    const char* png = argv[check ? 4 : 3];
    if (size < 1 || size > 4096) return Usage();

    const QImage image = Render(svg, size);
    if (image.isNull()) {
        std::fprintf(stderr, "render-icon: cannot read %s as SVG\n", svg);
        return 1;
    }
    if (!check) {
        if (image.save(QString::fromLocal8Bit(png), "PNG", 9)) return 0;
        std::fprintf(stderr, "render-icon: cannot write %s\n", png);
        return 1;
    }
    const QImage committed(QString::fromLocal8Bit(png));
    if (committed.isNull()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", png);
        return 1;
    }
    if (SameDrawing(image, committed)) return 0;
    std::fprintf(stderr,
                 "render-icon: %s is not what %s renders to at %dx%d; make it again:\n"
                 "  render-icon %s %d %s\n",
                 png, svg, size, size, svg, size, png);
    return 1;
}
