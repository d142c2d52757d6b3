ref(axial_corrugation_1),ref(axial_corrugation_2),
ref(axial_corrugation_3),
rad_out  real_variable
(
  value            :   2.99792E+01
)

design_wl  real_variable
(
  value            :   2.99792E+01
)

propag  real_variable
(
  value            :   2.09584E-01
)

tan_flare  real_variable
(
  value            :   1.00000E+00
)

nslot  real_variable
(
  value            :   3
)

ridge  real_variable
(
  value            :   1.00000E+00
)

in_waveg  real_variable
(
  value            :   1.10000E+01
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

axial_corrugation_1  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_1)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_1)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_2  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_2)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_2)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_3  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_3)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_3)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

