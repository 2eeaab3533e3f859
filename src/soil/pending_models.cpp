// Soil models not written yet. Each stops the run with a message rather than
// write curves it cannot compute. Delete a model's definition here when its
// own file arrives.
#include <string>
#include <string_view>

#include "engine/run_stop.h"
#include "soil/soil_models.h"

namespace korvel {

namespace {

[[noreturn]] void stop_model_not_available(Units& io, int layer, std::string_view model) {
  std::string message = "     ERROR -- P-Y LAYER ";
  message += std::to_string(layer);
  message += " IS ";
  message += model;
  message += ": THIS SOIL MODEL IS NOT AVAILABLE IN THIS VERSION OF THE ENGINE";
  stop_with_message(io.report, message);
}

}  // namespace

void generate_silt(AnalysisState&, Units& io, int layer) {
  stop_model_not_available(io, layer, "SILT");
}

}  // namespace korvel
