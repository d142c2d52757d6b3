ref(axial_corrugation_1),ref(axial_corrugation_2),
ref(axial_corrugation_3),ref(axial_corrugation_4),
ref(axial_corrugation_5),ref(axial_corrugation_6),
ref(axial_corrugation_7),ref(axial_corrugation_8),
ref(axial_corrugation_9),ref(axial_corrugation_10),
ref(axial_corrugation_11),ref(axial_corrugation_12),
ref(axial_corrugation_13),ref(axial_corrugation_14),
ref(axial_corrugation_15),ref(axial_corrugation_16),
ref(axial_corrugation_17),ref(axial_corrugation_18),
ref(axial_corrugation_19),ref(axial_corrugation_20),
ref(axial_corrugation_21),ref(axial_corrugation_22),
ref(axial_corrugation_23),ref(axial_corrugation_24),
ref(axial_corrugation_25),ref(axial_corrugation_26),
ref(axial_corrugation_27),ref(axial_corrugation_28),
ref(axial_corrugation_29),ref(axial_corrugation_30),
ref(axial_corrugation_31),ref(axial_corrugation_32),
ref(axial_corrugation_33),ref(axial_corrugation_34),
ref(axial_corrugation_35),ref(axial_corrugation_36),
ref(axial_corrugation_37),ref(axial_corrugation_38),
ref(axial_corrugation_39),ref(axial_corrugation_40)),
  scatterers       : sequence(ref(axial_horn_exterior))
rad_out  real_variable
(
  value            :   1.61888E+02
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
  value            :   2.12557E-01
)

nslot  real_variable
(
  value            :  40
)

ridge  real_variable
(
  value            :   8.00000E-01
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

axis_in_11  real_variable
(
  value            : "ref(in_waveg)+10*(ref(slot_w)+ref(ridge))"
)

axis_in_12  real_variable
(
  value            : "ref(in_waveg)+11*(ref(slot_w)+ref(ridge))"
)

axis_in_13  real_variable
(
  value            : "ref(in_waveg)+12*(ref(slot_w)+ref(ridge))"
)

axis_in_14  real_variable
(
  value            : "ref(in_waveg)+13*(ref(slot_w)+ref(ridge))"
)

axis_in_15  real_variable
(
  value            : "ref(in_waveg)+14*(ref(slot_w)+ref(ridge))"
)

axis_in_16  real_variable
(
  value            : "ref(in_waveg)+15*(ref(slot_w)+ref(ridge))"
)

axis_in_17  real_variable
(
  value            : "ref(in_waveg)+16*(ref(slot_w)+ref(ridge))"
)

axis_in_18  real_variable
(
  value            : "ref(in_waveg)+17*(ref(slot_w)+ref(ridge))"
)

axis_in_19  real_variable
(
  value            : "ref(in_waveg)+18*(ref(slot_w)+ref(ridge))"
)

axis_in_20  real_variable
(
  value            : "ref(in_waveg)+19*(ref(slot_w)+ref(ridge))"
)

axis_in_21  real_variable
(
  value            : "ref(in_waveg)+20*(ref(slot_w)+ref(ridge))"
)

axis_in_22  real_variable
(
  value            : "ref(in_waveg)+21*(ref(slot_w)+ref(ridge))"
)

axis_in_23  real_variable
(
  value            : "ref(in_waveg)+22*(ref(slot_w)+ref(ridge))"
)

axis_in_24  real_variable
(
  value            : "ref(in_waveg)+23*(ref(slot_w)+ref(ridge))"
)

axis_in_25  real_variable
(
  value            : "ref(in_waveg)+24*(ref(slot_w)+ref(ridge))"
)

axis_in_26  real_variable
(
  value            : "ref(in_waveg)+25*(ref(slot_w)+ref(ridge))"
)

axis_in_27  real_variable
(
  value            : "ref(in_waveg)+26*(ref(slot_w)+ref(ridge))"
)

axis_in_28  real_variable
(
  value            : "ref(in_waveg)+27*(ref(slot_w)+ref(ridge))"
)

axis_in_29  real_variable
(
  value            : "ref(in_waveg)+28*(ref(slot_w)+ref(ridge))"
)

axis_in_30  real_variable
(
  value            : "ref(in_waveg)+29*(ref(slot_w)+ref(ridge))"
)

axis_in_31  real_variable
(
  value            : "ref(in_waveg)+30*(ref(slot_w)+ref(ridge))"
)

axis_in_32  real_variable
(
  value            : "ref(in_waveg)+31*(ref(slot_w)+ref(ridge))"
)

axis_in_33  real_variable
(
  value            : "ref(in_waveg)+32*(ref(slot_w)+ref(ridge))"
)

axis_in_34  real_variable
(
  value            : "ref(in_waveg)+33*(ref(slot_w)+ref(ridge))"
)

axis_in_35  real_variable
(
  value            : "ref(in_waveg)+34*(ref(slot_w)+ref(ridge))"
)

axis_in_36  real_variable
(
  value            : "ref(in_waveg)+35*(ref(slot_w)+ref(ridge))"
)

axis_in_37  real_variable
(
  value            : "ref(in_waveg)+36*(ref(slot_w)+ref(ridge))"
)

axis_in_38  real_variable
(
  value            : "ref(in_waveg)+37*(ref(slot_w)+ref(ridge))"
)

axis_in_39  real_variable
(
  value            : "ref(in_waveg)+38*(ref(slot_w)+ref(ridge))"
)

axis_in_40  real_variable
(
  value            : "ref(in_waveg)+39*(ref(slot_w)+ref(ridge))"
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

slot_depth_11  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_11)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_12  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_12)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_13  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_13)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_14  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_14)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_15  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_15)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_16  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_16)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_17  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_17)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_18  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_18)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_19  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_19)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_20  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_20)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_21  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_21)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_22  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_22)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_23  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_23)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_24  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_24)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_25  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_25)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_26  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_26)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_27  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_27)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_28  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_28)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_29  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_29)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_30  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_30)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_31  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_31)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_32  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_32)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_33  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_33)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_34  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_34)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_35  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_35)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_36  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_36)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_37  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_37)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_38  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_38)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_39  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_39)+ref(slot_w)+ref(ridge)))^1.134))"
)

slot_depth_40  real_variable
(
  value            : "ref(design_wl)/4*exp(1./(2.114*(ref(propag)*(ref(axis_in_40)+ref(slot_w)+ref(ridge)))^1.134))"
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

axial_corrugation_5  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_5)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_5)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_6  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_6)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_6)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_7  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_7)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_7)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_8  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_8)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_8)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_9  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_9)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_9)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_10  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_10)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_10)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_11  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_11)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_11)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_12  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_12)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_12)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_13  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_13)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_13)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_14  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_14)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_14)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_15  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_15)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_15)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_16  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_16)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_16)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_17  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_17)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_17)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_18  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_18)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_18)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_19  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_19)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_19)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_20  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_20)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_20)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_21  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_21)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_21)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_22  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_22)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_22)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_23  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_23)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_23)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_24  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_24)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_24)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_25  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_25)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_25)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_26  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_26)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_26)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_27  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_27)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_27)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_28  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_28)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_28)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_29  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_29)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_29)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_30  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_30)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_30)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_31  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_31)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_31)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_32  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_32)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_32)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_33  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_33)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_33)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_34  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_34)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_34)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_35  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_35)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_35)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_36  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_36)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_36)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_37  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_37)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_37)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_38  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_38)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_38)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_39  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_39)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_39)" mm,
  ridge_thickness  : "ref(ridge)" mm,
  axial_distance   : "ref(axis_len)" mm,
  number_of_axial_slots : 1,
  conductivity     : 33000000.0 S/m
)

axial_corrugation_40  simple_axial_corrugated_section
(

  input_radius     : "ref(axis_in_40)" mm,
  slot_width       : "ref(slot_w)" mm,
  slot_depth       : "ref(slot_depth_40)" mm,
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
  value            : "-ref(slot_depth_40)-ref(ridge)-(ref(slot_depth_1)-ref(slot_depth_40)+ref(axis_len)*(ref(nslot)-1))*ref(nslot)/(ref(nslot)-1)-ref(axis_len)"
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
    "-(ref(slot_depth_40)+ref(axis_len)+2*ref(ridge))"  "ref(ridge)+ref(rad_out)"
    "ref(x3)"    "ref(ridge)+ref(in_waveg)"
    "ref(x4)"    "ref(ridge)+ref(in_waveg)"
    ),
 z_offset         : 0.0 mm
)

