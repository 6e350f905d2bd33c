object LPForm: TLPForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'LP Filter'
  ClientHeight = 110
  ClientWidth = 173
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
