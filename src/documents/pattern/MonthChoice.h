#pragma once

#include <memory>

class frmPeriode;

namespace documents {

// The month/year dialog of a list that shows one month (created in `dialog` on first use), preset with
// `bulan` and `tahun` and shown modally; true, with both taken back, when the operator confirmed it.
bool chooseMonth(std::unique_ptr<frmPeriode>& dialog, int& bulan, int& tahun);

}  // namespace documents
