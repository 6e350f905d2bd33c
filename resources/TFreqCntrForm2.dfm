object FreqCntrForm2: TFreqCntrForm2
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Frequency 2'
  ClientHeight = 100
  ClientWidth = 200
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
