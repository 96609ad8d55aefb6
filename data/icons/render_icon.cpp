// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Renders the application icon's SVG at one pixel size, so the PNGs that desktops and the
// running program use are drawn from the one hand-written design.
//
//   render-icon SVG SIZE OUT.png          writes the PNG
//   render-icon --check SVG SIZE PNG      exit 1 if PNG is not what SVG renders to now
//
// The PNGs are committed, so the build needs no SVG renderer; --check runs as a test and
// catches an SVG edited without making the PNGs again.
#include "data/icons/icon_drawing.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QImage Render(const char* svgPath, int size) {
    QFile file(QString::fromLocal8Bit(svgPath));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return DrawIcon(file.readAll(), size);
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
    const DrawingComparison comparison = CompareDrawings(image, committed);
    if (comparison.same) return 0;
    std::fprintf(stderr,
                 "render-icon: %s is not what %s renders to at %dx%d: %d pixels differ by "
                 "more than %d in a channel, the first at (%d, %d); make it again:\n"
                 "  render-icon %s %d %s\n",
                 png, svg, size, size, comparison.differentPixels, kChannelTolerance, comparison.x,
                 comparison.y, svg, size, png);
    return 1;
}
