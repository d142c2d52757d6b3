ref(axial_corrugation_1)),
  scatterers       : sequence(ref(axial_horn_exterior))
rad_out  real_variable
(
  value            :   5.90143E-01
)

design_wl  real_variable
(
  value            :   1.18029E+00
)

propag  real_variable
(
  value            :   5.32345E+00
)

tan_flare  real_variable
(
  value            :   1.31652E-01
)

nslot  real_variable
(
  value            :   1
)

ridge  real_variable
(
  value            :   4.00000E-02
)

in_waveg  real_variable
(
  value            :   4.00000E-01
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

slot_depth_1  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_1)+ref(slot_w)+ref(ridge)))^1.134))"
)

axial_corrugation_1  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_1)" in,
  slot_width       : "ref(slot_w)" in,
  slot_depth       : "ref(slot_depth_1)" in,
  ridge_thickness  : "ref(ridge)" in,
  axial_distance   : "ref(axis_len)" in,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

waveg_len  real_variable
(
  value            :   1.50000E+00
)

x3  real_variable
(
  value            : "-ref(slot_depth_1)-2*ref(ridge)-ref(slot_w)/ref(tan_flare)-ref(axis_len)"
)

x4  real_variable
(
  value            : "-ref(axis_len)-ref(waveg_len)"
)

axial_horn_exterior  circular_symmetric_horn_exterior(
  length_unit      : in,
  nodes            : table
    (

    0.0   "ref(ridge)+ref(rad_out)"
    "-(ref(slot_depth_1)+ref(axis_len)+2*ref(ridge))"  "ref(ridge)+ref(rad_out)"
    "ref(x3)"    "ref(ridge)+ref(in_waveg)"
    "ref(x4)"    "ref(ridge)+ref(in_waveg)"
    ),
 z_offset         : 0.0 in
)

