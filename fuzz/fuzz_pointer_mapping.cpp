// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the mapping of presses to screen pixels with any page metrics: every field present or
// missing, and any double the page could hand over (NaN, the infinities, huge and negative
// values, any bit pattern). A press's own pixel position comes back unchanged; any other result
// lies on the screen, 0..W x 0..H; and a metric that is not a finite number acts exactly as if
// it were missing, since numbers from the page are not trusted.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "fuzz/fuzz_require.h"
#include "platform/pointer.h"

using salim::fuzz::require;

namespace {

double any_double(FuzzedDataProvider& in) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: {
            // Any bit pattern, NaNs with payloads and subnormals among them.
            const auto bits = in.ConsumeIntegral<std::uint64_t>();
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 1:
            return in.PickValueInArray<double>(
                {0.0, -0.0, 1.0, -1.0, 0.5, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                 std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                 std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                 1e300, -1e300, 2147483648.0, -2147483649.0});
        default:
            return in.ConsumeFloatingPointInRange<double>(-5000.0, 5000.0);
    }
}

std::optional<double> maybe_double(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        return any_double(in);
    }
    return std::nullopt;
}

std::optional<double> finite_only(std::optional<double> value) {
    return value && std::isfinite(*value) ? value : std::nullopt;
}

bool on_screen(const std::optional<salim::Point>& p, int w, int h) {
    return !p || (p->x >= 0 && p->x <= w && p->y >= 0 && p->y <= h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int w = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(1, 4000)
                                   : in.ConsumeIntegralInRange<int>(1, INT32_MAX);
    const int h = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(1, 4000)
                                   : in.ConsumeIntegralInRange<int>(1, INT32_MAX);
    const bool web = in.ConsumeBool();

    std::optional<salim::CanvasMetrics> metrics;
    if (in.ConsumeBool()) {
        metrics = salim::CanvasMetrics{maybe_double(in), maybe_double(in), maybe_double(in),
                                       maybe_double(in), maybe_double(in), maybe_double(in),
                                       maybe_double(in), maybe_double(in)};
    }
    salim::PointerInput input;
    if (in.ConsumeIntegralInRange<int>(0, 3) == 0) {
        input.pixel = salim::Point{in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>()};
    }
    input.norm_x = maybe_double(in);
    input.norm_y = maybe_double(in);
    const double client_x = any_double(in);
    const double client_y = any_double(in);

    // The same metrics with every non-finite number taken out.
    std::optional<salim::CanvasMetrics> trusted = metrics;
    if (trusted) {
        for (std::optional<double>* field :
             {&trusted->left, &trusted->top, &trusted->width, &trusted->height, &trusted->client_x,
              &trusted->client_y, &trusted->viewport_width, &trusted->viewport_height}) {
            *field = finite_only(*field);
        }
    }

    const std::optional<salim::Point> mapped =
        salim::_map_web_client_to_screen(w, h, metrics, client_x, client_y);
    require(on_screen(mapped, w, h));
    require(mapped == salim::_map_web_client_to_screen(w, h, trusted, client_x, client_y));
    const bool canvas_known = trusted && trusted->left && trusted->top && trusted->width &&
                              trusted->height && *trusted->width != 0.0 && *trusted->height != 0.0;
    if (!canvas_known) {
        require(!mapped);
    }

    const std::optional<salim::Point> pointer = salim::map_pointer(input, w, h, web, metrics);
    if (input.pixel) {
        require(pointer == input.pixel);
    } else {
        require(on_screen(pointer, w, h));
    }
    require(pointer == salim::map_pointer(input, w, h, web, trusted));
    if (!web || !metrics) {
        // Outside the page only the press's own fractions can place it.
        if (!input.pixel) {
            const auto norm_x = finite_only(input.norm_x);
            const auto norm_y = finite_only(input.norm_y);
            require(pointer.has_value() == (norm_x && norm_y));
        }
    }
    return 0;
}
