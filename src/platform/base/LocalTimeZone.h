#pragma once

// Fixes the process's local time zone once, at start: the C library then
// reads the zone file once, instead of looking at it again for every date
// converted to or from local time (without TZ it does so at each
// conversion, and a screen of dates holds many). A TZ set by the user is
// kept as it is. The zone is the one the system had when the program
// started: a change of the system's zone shows after a restart.
void FixLocalTimeZone();
