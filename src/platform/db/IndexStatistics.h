#pragma once

class Connection;

// The server chooses how to read a statement (which index, which table
// first) from each index's statistics, and computes them only when the
// index is made: an index made on an empty table (every index of a
// database created by the program) keeps statistics that say nothing, and
// a report that should start from a month's sales by their date index may
// read every sale item instead. This measures, on the tables that have
// rows, the indexes never measured with rows in them; an index measured
// once keeps its figures (they describe the shape of its values, which
// changes slowly). Failures (a user without the right to alter the table,
// a table in use) are left for the next start. Returns the indexes measured.
int MeasureUnmeasuredIndexes(Connection &connection);
