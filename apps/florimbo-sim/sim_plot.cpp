/*
 * Turns groups of simulated runs into four line charts and a web page that shows them below the
 * text summary. DrawPlots first converts the samples into chart points, one line per run in each
 * chart, then hands each chart to DrawChart, which settles the axis limits, maps data to pixels
 * and writes one PNG. The small helpers choose tick steps, shorten tick numbers and place text. A
 * line carries the index of its group, so lines and legend arrive at the same colour. Failures
 * come back as false with a message in `error`.
 */
#include "apps/florimbo-sim/sim_plot.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

// One run's curve in data units, not pixels. `group` is the index into the groups passed to
// DrawChart and selects the colour, so it must follow the order of that vector.
struct Line {
    std::vector<std::pair<double, double>> points;
    std::size_t group = 0;
};

// One picture before any scaling. With `logY` set, points at or below zero are left out of both
// the limits and the curve, because they have no logarithm. DrawPlots fills this by position, so
// the order of the fields matters.
struct Chart {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    bool logY = false;
    std::vector<Line> lines;
};

// Picture size and margins in pixels. The margins hold the title, tick numbers and axis labels,
// which leaves a plot of 840 by 420 pixels (960 - 90 - 30 and 540 - 50 - 70).
constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr double kLeft = 90.0, kRight = 30.0, kTop = 50.0, kBottom = 70.0;

// Colours that stay apart from each other (and from the grid's grey).
constexpr std::array<std::array<double, 3>, 6> kColours{{{0.12, 0.47, 0.71},
                                                         {0.89, 0.35, 0.13},
                                                         {0.17, 0.63, 0.17},
                                                         {0.58, 0.40, 0.74},
                                                         {0.84, 0.15, 0.16},
                                                         {0.55, 0.34, 0.29}}};

// About six round steps across [low, high].
double TickStep(double low, double high) {
    // `high` must lie above `low`, or the logarithm below has no usable value. A sixth of the
    // range is rounded up to 1, 2, 5 or 10 times its power of ten: for 0 to 24 the sixth is 4, the
    // magnitude 1 and the step 5. Rounding up keeps the range to six steps at the most.
    const double raw = (high - low) / 6.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * magnitude) {
            return factor * magnitude;
        }
    }
    // Reached only if rounding in log10 or pow leaves `raw` just above ten magnitudes.
    return 10.0 * magnitude;
}

// The suffix is chosen by absolute value, so negative numbers are shortened alike. Shortening
// starts at ten thousand: 9500 stays "9500", while 12500 becomes "12.5k".
std::string TickText(double value) {
    char text[32];
    const double size = std::fabs(value);
    if (size >= 1e12) {
        std::snprintf(text, sizeof text, "%.3gT", value / 1e12);
    } else if (size >= 1e9) {
        std::snprintf(text, sizeof text, "%.3gG", value / 1e9);
    } else if (size >= 1e6) {
        std::snprintf(text, sizeof text, "%.3gM", value / 1e6);
    } else if (size >= 1e4) {
        std::snprintf(text, sizeof text, "%.3gk", value / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.4g", value);
    }
    return text;
}

// Draws text anchored at (x, y). `alignX` is the share of the width lying before the anchor: 0
// starts there, 0.5 centres, 1 ends there. Half the height is added to the baseline to centre the
// text vertically.
void Text(cairo_t* cr, double x, double y, const std::string& text, double alignX, double size,
          bool bold = false, bool vertical = false) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    // The font face and size must be set before this, since the extents are measured with the
    // current font.
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_save(cr);
    // Moving the origin to the anchor before turning makes vertical text rotate about its own
    // anchor, reading upwards. The save and restore around it keep the shift and rotation out of
    // later drawing.
    cairo_translate(cr, x, y);
    if (vertical) {
        cairo_rotate(cr, -M_PI / 2.0);
    }
    cairo_move_to(cr, -extents.width * alignX, extents.height / 2.0);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

bool DrawChart(const Chart& chart, const std::vector<Group>& groups,
               const std::filesystem::path& file, std::string& error) {
    // The x axis starts at 0 and reaches at least 1, so px never divides by zero. The y limits
    // start crossed, so the first drawable point replaces both.
    double xLow = 0.0, xHigh = 1.0, yLow = 1e300, yHigh = -1e300;
    bool any = false;
    for (const Line& line : chart.lines) {
        for (const auto& [x, y] : line.points) {
            if (chart.logY && y <= 0.0) {
                continue;
            }
            xHigh = std::max(xHigh, x);
            yLow = std::min(yLow, y);
            yHigh = std::max(yHigh, y);
            any = true;
        }
    }
    if (!any) {
        yLow = 0.0;
        yHigh = 1.0;
    }
    if (chart.logY) {
        // Widens the limits to whole powers of ten: 3 to 4500 becomes 1 to 10000. If every value
        // is the same power of ten, the two limits coincide and the upper one is raised by a
        // decade, which keeps the divisor in py above zero.
        yLow = std::pow(10.0, std::floor(std::log10(yLow)));
        yHigh = std::pow(10.0, std::ceil(std::log10(yHigh)));
        if (yHigh <= yLow) {
            yHigh = yLow * 10.0;
        }
    } else {
        // Linear charts include zero, so heights can be compared by eye. Data that is all zero
        // gets a range of 1, because TickStep and py both need a range above zero.
        yLow = std::min(0.0, yLow);
        if (yHigh <= yLow) {
            yHigh = yLow + 1.0;
        }
        // Both TickStep calls see the old `yHigh`, as the assignment comes last. A top value of 23
        // has a step of 5 and is raised to 25, so the highest tick lies on the frame.
        yHigh = std::ceil(yHigh / TickStep(yLow, yHigh)) * TickStep(yLow, yHigh);
    }
    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    const auto px = [&](double x) { return kLeft + (x - xLow) / (xHigh - xLow) * plotW; };
    // Pixel rows count downwards, so the share is subtracted from the bottom edge: `yLow` lands at
    // 470 and `yHigh` at 50. On a log axis the share is taken between logarithms, so `y` must be
    // above zero.
    const auto py = [&](double y) {
        const double share =
            chart.logY ? (std::log10(y) - std::log10(yLow)) / (std::log10(yHigh) - std::log10(yLow))
                       : (y - yLow) / (yHigh - yLow);
        return kTop + plotH - share * plotH;
    };

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // The grid and the ticks.
    cairo_set_line_width(cr, 1.0);
    const double xStep = TickStep(xLow, xHigh);
    // The small allowance keeps a last tick that repeated addition has pushed slightly past the
    // end.
    for (double x = xLow; x <= xHigh + 1e-9; x += xStep) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, px(x), kTop);
        cairo_line_to(cr, px(x), kTop + plotH);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(cr, px(x), kTop + plotH + 14, TickText(x), 0.5, 12);
    }
    std::vector<double> yTicks;
    if (chart.logY) {
        const double decades = std::log10(yHigh) - std::log10(yLow);
        // Limits the labels on a log axis: up to eight decades get a tick each, while 20 decades
        // give ceil(2.5) = 3, a tick at every third power of ten.
        const double every = std::max(1.0, std::ceil(decades / 8.0));
        for (double e = std::log10(yLow); e <= std::log10(yHigh) + 1e-9; e += every) {
            yTicks.push_back(std::pow(10.0, e));
        }
    } else {
        const double yStep = TickStep(yLow, yHigh);
        for (double y = yLow; y <= yHigh + 1e-9; y += yStep) {
            yTicks.push_back(y);
        }
    }
    for (double y : yTicks) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, kLeft, py(y));
        cairo_line_to(cr, kLeft + plotW, py(y));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(cr, kLeft - 8, py(y), TickText(y), 1.0, 12);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, kLeft, kTop, plotW, plotH);
    cairo_stroke(cr);

    // The lines, clipped to the plot.
    cairo_save(cr);
    cairo_rectangle(cr, kLeft, kTop, plotW, plotH);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Line& line : chart.lines) {
        const auto& colour = kColours[line.group % kColours.size()];
        // Partly transparent, so overlapping runs of a group remain visible.
        cairo_set_source_rgba(cr, colour[0], colour[1], colour[2], 0.75);
        bool started = false;
        for (const auto& [x, y] : line.points) {
            if (chart.logY && y <= 0.0) {
                // A skipped point does not break the curve: the next drawable point is joined
                // straight to the last one.
                continue;
            }
            if (started) {
                cairo_line_to(cr, px(x), py(y));
            } else {
                cairo_move_to(cr, px(x), py(y));
                started = true;
            }
        }
        cairo_stroke(cr);
    }
    // Lifts the clip, since the title and axis labels lie outside the plot.
    cairo_restore(cr);

    // Title, axis labels, legend.
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, kWidth / 2.0, 22, chart.title, 0.5, 18, true);
    Text(cr, kLeft + plotW / 2.0, kHeight - 22, chart.xLabel, 0.5, 14);
    Text(cr, 22, kTop + plotH / 2.0, chart.yLabel, 0.5, 14, false, true);
    double legendY = kTop + 16;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The same modulo as for the curves keeps the legend in step with them; a seventh group
        // takes the first colour again.
        const auto& colour = kColours[g % kColours.size()];
        // A white patch behind each entry covers grid and curves, so the legend has to be drawn
        // after them.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, kLeft + 10, legendY - 9, 190, 18);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, colour[0], colour[1], colour[2]);
        cairo_set_line_width(cr, 3.0);
        cairo_move_to(cr, kLeft + 14, legendY);
        cairo_line_to(cr, kLeft + 44, legendY);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, kLeft + 52, legendY,
             groups[g].label + " (" + std::to_string(groups[g].runs.size()) + " runs)", 0.0, 13);
        legendY += 20;
    }
    cairo_destroy(cr);
    // The surface outlives the context because it has its own reference. The status is kept in a
    // variable so that the surface is released on success and failure alike.
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace

bool DrawPlots(const std::vector<Group>& groups, const std::filesystem::path& folder,
               std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = "cannot make the folder " + folder.string() + ": " + failure.message();
        return false;
    }
    Chart rate{"Gold per second", "hours (device time)", "gold per second", true, {}};
    Chart merge{"Merge level", "hours (device time)", "merge level", false, {}};
    Chart reach{"Time to each merge level", "merge level", "hours (device time)", true, {}};
    Chart wait{"Longest wait for the next purchase",
               "hours of play",
               "longest wait so far (minutes)",
               false,
               {}};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const auto& run : groups[g].runs) {
            Line r{{}, g}, m{{}, g}, t{{}, g}, w{{}, g};
            int reached = 0;
            for (const Sample& s : run) {
                r.points.emplace_back(s.time / 3600.0, s.goldPerSecond);
                m.points.emplace_back(s.time / 3600.0, s.mergeLevel);
                w.points.emplace_back(s.play / 3600.0, s.longestWait / 60.0);
                // A sample can be several levels above the previous one, and each level passed
                // gets a point at that sample's time: going from 4 to 6 at 7200 s adds (5, 2) and
                // (6, 2). Times below one minute are raised to one minute, since the log axis
                // would drop a level reached at time zero.
                while (reached < s.mergeLevel) {
                    ++reached;
                    t.points.emplace_back(reached, std::max(s.time / 3600.0, 1.0 / 60.0));
                }
            }
            rate.lines.push_back(std::move(r));
            merge.lines.push_back(std::move(m));
            reach.lines.push_back(std::move(t));
            wait.lines.push_back(std::move(w));
        }
    }
    const std::vector<std::pair<const Chart*, std::string>> charts{{&rate, "gold_per_second.png"},
                                                                   {&merge, "merge_level.png"},
                                                                   {&reach, "time_to_level.png"},
                                                                   {&wait, "longest_wait.png"}};
    std::ostringstream summary;
    WriteSummary(groups, summary);
    std::ofstream page(folder / "index.html");
    page << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Florimbo balance"
            "</title>\n<style>body{font-family:sans-serif;margin:2em}img{max-width:100%;"
            "border:1px solid #ccc;margin:0.5em 0}pre{background:#f4f4f4;padding:1em}</style>"
            "</head><body>\n<h1>Florimbo balance</h1>\n<pre>";
    // The summary contains group labels, so `<` and `&` are escaped to stop the browser reading
    // them as markup.
    for (char c : summary.str()) {
        page << (c == '<'   ? std::string("&lt;")
                 : c == '&' ? std::string("&amp;")
                            : std::string(1, c));
    }
    page << "</pre>\n";
    for (const auto& [chart, name] : charts) {
        // DrawChart has already filled `error` when it fails. The page refers to the pictures by
        // bare name, so they must stay in the same folder.
        if (!DrawChart(*chart, groups, folder / name, error)) {
            return false;
        }
        page << "<h2>" << chart->title << "</h2>\n<img src=\"" << name << "\" alt=\""
             << chart->title << "\">\n";
    }
    page << "</body></html>\n";
    // The text's font faces stay cached by cairo, and fontconfig's configuration with them, until
    // the end of the program; both are let go once every picture is written.
    cairo_debug_reset_static_data();
    // Must follow the cairo reset, as cairo's cached faces still use fontconfig objects. No cairo
    // object may be alive by now; DrawChart has destroyed its own.
    FcFini();
    page.close();
    // A stream keeps its failure state, so this one test after closing covers the opening, all the
    // writes and the final flush.
    if (!page) {
        error = "cannot write " + (folder / "index.html").string();
        return false;
    }
    return true;
}

} // namespace sim
