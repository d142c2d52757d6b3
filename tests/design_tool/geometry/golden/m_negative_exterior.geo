  scatterers       : sequence(ref(axial_horn_exterior))
rad_out  real_variable
(
  value            :  -1.50000E+00
)

design_wl  real_variable
(
  value            :   2.99792E-02
)

propag  real_variable
(
  value            :   2.09584E+02
)

tan_flare  real_variable
(
  value            :  -1.76327E-01
)

nslot  real_variable
(
  value            : -1000
)

ridge  real_variable
(
  value            :  -2.54000E-02
)

in_waveg  real_variable
(
  value            :   0.00000E+00
)

slot_w  real_variable
(
  value            : "(ref(rad_out)-ref(in_waveg))/ref(nslot)-ref(ridge)"
)

axis_len  real_variable
(
  value            : "(ref(slot_w)+ref(ridge))/ref(tan_flare)"
)

waveg_len  real_variable
(
  value            :  -2.00000E+00
)

x3  real_variable
(
  value            : "-ref(slot_depth_-1000)-ref(ridge)-(ref(slot_depth_1)-ref(slot_depth_-1000)+ref(axis_len)*(ref(nslot)-1))*ref(nslot)/(ref(nslot)-1)-ref(axis_len)"
)

x4  real_variable
(
  value            : "-ref(axis_len)*ref(nslot)-ref(waveg_len)"
)

axial_horn_exterior  circular_symmetric_horn_exterior(
  length_unit      : m ,
  nodes            : table
    (

    0.0   "ref(ridge)+ref(rad_out)"
    "-(ref(slot_depth_-1000)+ref(axis_len)+2*ref(ridge))"  "ref(ridge)+ref(rad_out)"
    "ref(x3)"    "ref(ridge)+ref(in_waveg)"
    "ref(x4)"    "ref(ridge)+ref(in_waveg)"
    ),
 z_offset         : 0.0 m 
)

