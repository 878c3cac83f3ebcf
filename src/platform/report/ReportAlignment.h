/*
 * Horizontal and vertical alignment choices for report text.
 */
#pragma once

enum class ReportHAlign { Left, Center, Right };
enum class ReportVAlign { Top, Center, Bottom };
