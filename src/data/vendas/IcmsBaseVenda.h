#pragma once

// The sale's ICMS value from its base and rate (VL_BASE_CALCULO × PR_ICMS /
// 100, kept to four decimals), on the sale being edited in the Ovani data
// module: what leaving the ICMS base or the ICMS credit rate box does.
void IcmsDaBaseVenda();
