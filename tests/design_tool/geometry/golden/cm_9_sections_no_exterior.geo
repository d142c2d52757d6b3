ref(axial_corrugation_1),ref(axial_corrugation_2),
ref(axial_corrugation_3),ref(axial_corrugation_4),
ref(axial_corrugation_5),ref(axial_corrugation_6),
ref(axial_corrugation_7),ref(axial_corrugation_8),
ref(axial_corrugation_9),
rad_out  real_variable
(
  value            :   8.99378E+00
)

design_wl  real_variable
(
  value            :   2.99793E+00
)

propag  real_variable
(
  value            :   2.09584E+00
)

tan_flare  real_variable
(
  value            :   2.96213E-01
)

nslot  real_variable
(
  value            :   9
)

ridge  real_variable
(
  value            :   1.00000E-01
)

in_waveg  real_variable
(
  value            :   1.10000E+00
)

slot_w  real_variable
(
  value            : "(ref(rad_out)-ref(in_waveg))/ref(nslot)-ref(ridge)"
)

axis_len  real_variable
(
  value            : "(ref(slot_w)+ref(ridge))/ref(tan_flare)"
)

axis_in_1  real_variable
(
  value            : "ref(in_waveg)"
)

axis_in_2  real_variable
(
  value            : "ref(in_waveg)+1*(ref(slot_w)+ref(ridge))"
)

axis_in_3  real_variable
(
  value            : "ref(in_waveg)+2*(ref(slot_w)+ref(ridge))"
)

axis_in_4  real_variable
(
  value            : "ref(in_waveg)+3*(ref(slot_w)+ref(ridge))"
)

axis_in_5  real_variable
(
  value            : "ref(in_waveg)+4*(ref(slot_w)+ref(ridge))"
)

axis_in_6  real_variable
(
  value            : "ref(in_waveg)+5*(ref(slot_w)+ref(ridge))"
)

axis_in_7  real_variable
(
  value            : "ref(in_waveg)+6*(ref(slot_w)+ref(ridge))"
)

axis_in_8  real_variable
(
  value            : "ref(in_waveg)+7*(ref(slot_w)+ref(ridge))"
)

axis_in_9  real_variable
(
  value            : "ref(in_waveg)+8*(ref(slot_w)+ref(ridge))"
)

slot_depth_1  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_1)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_2  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_2)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_3  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_3)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_4  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_4)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_5  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_5)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_6  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_6)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_7  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_7)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_8  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_8)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_9  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_9)+ref(slot_w)+ref(ridge)))^1.134))"
)

axial_corrugation_1  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_1)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_1)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_2  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_2)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_2)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_3  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_3)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_3)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_4  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_4)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_4)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_5  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_5)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_5)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_6  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_6)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_6)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_7  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_7)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_7)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_8  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_8)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_8)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_9  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_9)" cm,
  slot_width       : "ref(slot_w)" cm,
  slot_depth       : "ref(slot_depth_9)" cm,
  ridge_thickness  : "ref(ridge)" cm,
  axial_distance   : "ref(axis_len)" cm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

