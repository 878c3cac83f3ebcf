#pragma once

class Query;

// The ICMS rates per state (OVN_ICMS): a row is posted only with a state of
// the IBGE list that no other row has, and ICMS and FCP rates from 0 to
// 100 %; otherwise the user is told why and the row stays in edit.
void RegrasAliquotasIcms(Query &icms);
