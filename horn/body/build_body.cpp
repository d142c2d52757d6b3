/*
 * Turns the evaluated file into a body, or into obstacles alone; slots are compared with the
 * outline once assembly has set both.
 */
#include "horn/body/body.h"
#include "horn/body/dimensions.h"

namespace body {

BodyBuild build_body(const geometry_reader::Horn& horn) {
  BodyBuild build;
  const std::optional<detail::Dimensions> dimensions =
      detail::read_dimensions(horn, build.obstacles);
  if (!dimensions) return build;
  HornBody body = detail::assemble(*dimensions);
  body.slots_outside = detail::slots_outside(body);
  build.body = std::move(body);
  return build;
}

}  // namespace body
