// The report module's entry: the PDF surface in memory, its metadata, and the
// pages of the sheet's kind.
#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <string>

#include "report/pdf/report_pages.h"
#include "report/report_module.h"

namespace report {

namespace {

struct SurfaceCloser {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // The closure is the caller's pdf string. Cairo may write to it until the surface is finished,
    // so the string must outlive the surface.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// "25.12.2026" as the PDF's creation date, so the same table on the same day
// makes the same file.
std::string IsoDate(const std::string& date) {
    // Only the length is checked. The parts are taken by position: year from 6, month from 3, day
    // from 0, so "25.12.2026" gives "2026-12-25T00:00:00". For another length the result is empty
    // and the caller sets no creation date.
    if (date.size() != 10) {
        return {};
    }
    return date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2) + "T00:00:00";
}

}  // namespace

}  // namespace report

// C linkage keeps the exported name unmangled, so that it can be looked up by name.
extern "C" bool FermentRenderReport(const sheet::Sheet& sheet, sheet::SheetKind kind,
                                    const report::ReportOptions& options, std::string& pdf,
                                    std::string& why) {
    using namespace report;
    // AppendBytes only appends, so bytes left from an earlier call would stand before the new
    // file's header.
    pdf.clear();
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
        cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, kPageWidth, kPageHeight));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, options.title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Fermentalyskopie");
    if (!options.names.empty()) {
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR,
                                       options.names.c_str());
    }
    if (const std::string iso = IsoDate(options.date); !iso.empty()) {
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, iso.c_str());
    }
    {
        // This inner scope releases the context, once the pages are drawn, before the surface is
        // finished below.
        std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        const Page page{cr.get(), options.germanNumbers};
        if (kind == sheet::SheetKind::Xy) {
            DrawXyReport(page, sheet, options);
        } else {
            DrawFermentationReport(page, sheet, options);
        }
    }
    // Finishing writes what is still pending, including the end of the PDF, into the string. The
    // status is read only afterwards, so that an error in these last writes is reported too.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        why = cairo_status_to_string(cairo_surface_status(surface.get()));
        return false;
    }
    return true;
}
