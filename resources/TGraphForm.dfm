object GraphForm: TGraphForm
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Chart'
  Height = 500
  Width = 800
  Color = clBtnFace
  Position = poDesktopCenter
  Visible = False
end
