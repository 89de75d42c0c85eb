#include "plot/page.h"

#include <algorithm>

namespace sdt::plot {

Page PageOf(const PictureSetup& setup, const Figure& figure, Format format)
{
    const double dpi = setup.dpi.value_or(kDefaultDpi);
    double font = setup.appearance.fontSize;
    if (font == 0 && setup.paper) font = kPaperFontSize;
    Page page{setup.size, {}};
    if (setup.paper) {
        Size size = OutputSize(PaperFor(*setup.paper, figure, font), format, dpi);
        // A forest plot of many rows, at a high resolution, grows no taller than a PNG may be; nor
        // does a page wider than the terminal tool takes.
        if (format == Format::Png) {
            size.width = std::min(size.width, static_cast<double>(kMostPixels));
            size.height = std::min(size.height, static_cast<double>(kMostPixels));
        }
        page.size = size;
    }
    if (font > 0) page.print.tickSize = TypeSize(font, format, dpi);
    if (format == Format::Png && (setup.paper || setup.dpi)) page.print.dpi = dpi;
    return page;
}

}  // namespace sdt::plot
