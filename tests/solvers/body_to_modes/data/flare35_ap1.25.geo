ref(axial_corrugation_1),ref(axial_corrugation_2),
ref(axial_corrugation_3),ref(axial_corrugation_4)),
  scatterers       : sequence(ref(axial_horn_exterior))
rad_out  real_variable
(
  value            :   3.74741E+01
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
  value            :   7.00208E-01
)

nslot  real_variable
(
  value            :   4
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

axis_in_4  real_variable
(
  value            : "ref(in_waveg)+3*(ref(slot_w)+ref(ridge))"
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

axial_corrugation_4  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_4)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_4)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

waveg_len  real_variable
(
  value            :   2.00000E+01
)

x3  real_variable
(
  value            : "-ref(slot_depth_4)-ref(ridge)-(ref(slot_depth_1)-ref(slot_depth_4)+ref(axis_len)*(ref(nslot)-1))*ref(nslot)/(ref(nslot)-1)-ref(axis_len)"
)

x4  real_variable
(
  value            : "-ref(axis_len)*ref(nslot)-ref(waveg_len)"
)

axial_horn_exterior  circular_symmetric_horn_exterior(
  length_unit      : mm,
  nodes            : table
    (

    0.0   "ref(ridge)+ref(rad_out)"
    "-(ref(slot_depth_4)+ref(axis_len)+2*ref(ridge))"  "ref(ridge)+ref(rad_out)"
    "ref(x3)"    "ref(ridge)+ref(in_waveg)"
    "ref(x4)"    "ref(ridge)+ref(in_waveg)"
    ),
 z_offset         : 0.0 mm
)

