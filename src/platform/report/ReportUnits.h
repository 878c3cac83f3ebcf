#pragma once

// Report layouts measure in millimetres. Printouts designed in screen pixels
// (1/96 inch) and in points (1/72 inch) convert with these.
namespace ReportUnits {

constexpr double MillimetresPerInch = 25.4;

// Report pixels, 1/96 inch, to millimetres: px(96) is 25,4 mm.
constexpr double px(double pixels)
{
    return pixels * MillimetresPerInch / 96.0;
}

constexpr double pt(double points)
{
    return points * MillimetresPerInch / 72.0;
}

constexpr double inch(double inches)
{
    return inches * MillimetresPerInch;
}

constexpr double cm(double centimetres)
{
    return centimetres * 10.0;
}

// Millimetres to device pixels at a resolution in dots per inch.
constexpr double toDevice(double millimetres, double dpi)
{
    return millimetres * dpi / MillimetresPerInch;
}

}  // namespace ReportUnits
