ref(axial_corrugation_1),ref(axial_corrugation_2),
ref(axial_corrugation_3),ref(axial_corrugation_4),
ref(axial_corrugation_5),ref(axial_corrugation_6),
ref(axial_corrugation_7),ref(axial_corrugation_8),
ref(axial_corrugation_9),ref(axial_corrugation_10)),
  scatterers       : sequence(ref(axial_horn_exterior))
rad_out  real_variable
(
  value            :   5.00000E-01
)

design_wl  real_variable
(
  value            :   9.83568E-02
)

propag  real_variable
(
  value            :   6.38816E+01
)

tan_flare  real_variable
(
  value            :   3.63970E-01
)

nslot  real_variable
(
  value            :  10
)

ridge  real_variable
(
  value            :   3.00000E-03
)

in_waveg  real_variable
(
  value            :   3.60000E-02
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

axis_in_10  real_variable
(
  value            : "ref(in_waveg)+9*(ref(slot_w)+ref(ridge))"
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

slot_depth_10  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_10)+ref(slot_w)+ref(ridge)))^1.134))"
)

axial_corrugation_1  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_1)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_1)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_2  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_2)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_2)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_3  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_3)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_3)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_4  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_4)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_4)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_5  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_5)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_5)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_6  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_6)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_6)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_7  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_7)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_7)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_8  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_8)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_8)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_9  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_9)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_9)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_10  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_10)" ft,
  slot_width       : "ref(slot_w)" ft,
  slot_depth       : "ref(slot_depth_10)" ft,
  ridge_thickness  : "ref(ridge)" ft,
  axial_distance   : "ref(axis_len)" ft,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

waveg_len  real_variable
(
  value            :   6.60000E-02
)

x3  real_variable
(
  value            : "-ref(slot_depth_10)-ref(ridge)-(ref(slot_depth_1)-ref(slot_depth_10)+ref(axis_len)*(ref(nslot)-1))*ref(nslot)/(ref(nslot)-1)-ref(axis_len)"
)

x4  real_variable
(
  value            : "-ref(axis_len)*ref(nslot)-ref(waveg_len)"
)

axial_horn_exterior  circular_symmetric_horn_exterior(
  length_unit      : ft,
  nodes            : table
    (

    0.0   "ref(ridge)+ref(rad_out)"
    "-(ref(slot_depth_10)+ref(axis_len)+2*ref(ridge))"  "ref(ridge)+ref(rad_out)"
    "ref(x3)"    "ref(ridge)+ref(in_waveg)"
    "ref(x4)"    "ref(ridge)+ref(in_waveg)"
    ),
 z_offset         : 0.0 ft
)

